#include "base/Culture.h"

namespace Base {

namespace {

// One shared object, updated in place, so that a reference from Current() stays valid.
Culture& CurrentStorage() {
    static Culture current;
    return current;
}

}  // namespace

Culture::Culture() = default;

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : _name(std::move(name)),
      _numberDecimalSeparator(decimalSeparator),
      _numberGroupSeparator(groupSeparator),
      _currencyDecimalSeparator(std::move(decimalSeparator)),
      _currencyGroupSeparator(std::move(groupSeparator)) {}

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::Current() {
    return CurrentStorage();
}

void Culture::SetCurrent(const Culture& culture) {
    if (&culture != &CurrentStorage()) CurrentStorage() = culture;
}

}  // namespace Base
