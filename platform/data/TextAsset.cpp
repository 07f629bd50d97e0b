/*
 * Gives the text asset's destructor its single definition, outside the header.
 */
#include "platform/data/TextAsset.h"

namespace Engine {

TextAsset::~TextAsset() = default;

}  // namespace Engine
