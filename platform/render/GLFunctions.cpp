/*
 * Looks the entry points up one by one in list order and stops at the first null, leaving those
 * already found set and later ones null.
 */
#include "platform/render/GLFunctions.h"

namespace Engine {

bool GLFunctions::Load(void* (*getProc)(const char*), const char** missing) {
#define ENGINE_GL_LOAD(type, name)                      \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        if (missing) *missing = "gl" #name;             \
        return false;                                   \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

}  // namespace Engine
