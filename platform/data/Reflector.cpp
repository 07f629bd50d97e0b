#include "platform/data/Reflector.h"

#include "platform/data/AssetDatabase.h"

namespace Engine::ReflectDetail {

std::string ComponentTypeName(const ComponentType& type) {
    return type.name;
}

std::string AssetTypeName(const std::type_info& type) {
    return AssetDatabase::TypeName(type);
}

}  // namespace Engine::ReflectDetail
