/*
 * Holds the one installed pass as a plain pointer, without owning it.
 */
#include "platform/render/UiPass.h"

namespace Engine {

namespace {
UiPass* gInstalled = nullptr;
}  // namespace

UiPass* UiPass::Installed() {
    return gInstalled;
}

void UiPass::Install(UiPass* pass) {
    gInstalled = pass;
}

}  // namespace Engine
