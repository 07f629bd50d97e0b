#pragma once
// JsonRoot: the slot of the value a serializer call writes or reads as a whole (a record, a list, an
// owned record, a converted value), caught from the same Reflector overloads that fields use.

#include "platform/data/Reflector.h"

namespace Engine {

class JsonRoot final : public Reflector {
public:
    template <class T>
    explicit JsonRoot(T& value) {
        Field(nullptr, value);
    }

    bool IsExtra() const { return isExtra_; }
    const FieldSlot& Plain() const { return plain_; }
    const ExtraSlot& Extra() const { return extra_; }

protected:
    void Visit(const char*, const FieldSlot& slot) override {
        plain_ = slot;
        isExtra_ = false;
    }
    void VisitExtra(const char*, const ExtraSlot& slot) override {
        extra_ = slot;
        isExtra_ = true;
    }

private:
    FieldSlot plain_{FieldKind::Record, nullptr};
    ExtraSlot extra_;
    bool isExtra_ = false;
};

}  // namespace Engine
