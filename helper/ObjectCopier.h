// Deep copies through JSON: the object is written with the save-game serializer and read back, so a
// copy has exactly what a save would keep (an idle record's level starts again at 1).
//
// Only types carrying the serializable mark (Engine::IsSerializable) are copied; any other fails
// with ArgumentException "The type must be serializable." (parameter "source"), before the null
// test, so a null of such a type fails too. A null owning pointer copies as null.
#pragma once

#include <memory>
#include <type_traits>

#include "base/ArgumentException.h"
#include "helper/SerializationManager.h"
#include "platform/serialization/IsSerializable.h"

namespace Bramble::Helper {

class ObjectCopier {
public:
    ObjectCopier() = delete;

    // A copy of source in which every record held through a base keeps its own type, whatever the
    // SerializationManager's settings. Serializer errors pass through.
    template <class T>
    static T Clone(const T& source) {
        if constexpr (!Engine::IsSerializableV<T>) {
            (void)source;
            throw Base::ArgumentException("The type must be serializable.", "source");
        } else {
            if constexpr (IsOwningPointer<T>::value)
                if (!source) return T();
            const Engine::JsonSerializer serializer = SerializationManager::CopySerializer();
            return serializer.Deserialize<T>(serializer.Serialize(source));
        }
    }

private:
    template <class T>
    struct IsOwningPointer : std::false_type {};
    template <class T>
    struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};
};

}  // namespace Bramble::Helper
