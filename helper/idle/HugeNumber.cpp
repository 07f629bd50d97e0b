/*
 * Wraps one rational and forwards arithmetic, comparison and text to it. Float and int operands
 * become rationals first. The in-place operations then take one of two routes: the rational's
 * named methods, called with true, reduce the result, while its compound operators leave it
 * unreduced. Picking an overload therefore decides how long the stored parts grow, not what the
 * number is worth.
 */
#include "helper/idle/HugeNumber.h"

#include "base/Culture.h"
#include "helper/idle/HugeNumberHelper.h"

namespace Bramble::Helper::Idle {

namespace {

using Thistle::Numerics::BigRational;

// Ten digit characters, to go with the radix 10 handed to Parse beside them.
constexpr std::string_view kDigits = "0123456789";

}  // namespace

HugeNumber::HugeNumber(float bigRational) : value(bigRational) {}

HugeNumber::HugeNumber(int bigRational) : value(bigRational) {}

// The culture is looked up at each construction, so the same text may read differently after a
// culture change. Saved text goes through HugeNumberSerializer::FromText, which fixes the
// invariant culture.
HugeNumber::HugeNumber(std::string_view bigRationalText)
    : value(BigRational::Parse(bigRationalText, kDigits, 10, &Base::Culture::Current())) {}

HugeNumber::HugeNumber(const BigRational& bigRational) : value(bigRational) {}

HugeNumber HugeNumber::Parse(std::string_view text) {
    return HugeNumber(text);
}

void HugeNumber::Set(const HugeNumber& huge) {
    value = huge.value;
}

void HugeNumber::Set(float number) {
    value = BigRational(number);
}

void HugeNumber::Add(const HugeNumber& other) {
    Add(other.value);
}

void HugeNumber::Add(const BigRational& other) {
    value.Add(other, true);
}

void HugeNumber::Add(int addition) {
    // Passes through the rational overload and so reduces, unlike the int forms of Subtract,
    // Multiply and Divide.
    Add(BigRational(addition));
}

void HugeNumber::Subtract(const HugeNumber& other) {
    Subtract(other.value);
}

void HugeNumber::Subtract(const BigRational& other) {
    value.Subtract(other, true);
}

void HugeNumber::Subtract(float subtraction) {
    value -= BigRational(subtraction);
}

void HugeNumber::Subtract(int subtraction) {
    value -= BigRational(subtraction);
}

void HugeNumber::Multiply(const BigRational& other) {
    value.Multiply(other, true);
}

void HugeNumber::Multiply(float multiplication) {
    // Nothing is cancelled here: 50/10 times 1.5f, which is 15/10, is kept as 750/100 and not as
    // 15/2.
    value *= BigRational(multiplication);
}

void HugeNumber::Multiply(int multiplication) {
    value *= BigRational(multiplication);
}

void HugeNumber::Divide(const BigRational& other) {
    value.Divide(other, true);
}

void HugeNumber::Divide(float division) {
    value /= BigRational(division);
}

void HugeNumber::Divide(int division) {
    value /= BigRational(division);
}

HugeNumber HugeNumber::Add(const HugeNumber& huge, float addition) {
    return HugeNumber(huge.value + BigRational(addition));
}

HugeNumber HugeNumber::Add(const HugeNumber& huge, int addition) {
    return HugeNumber(huge.value + BigRational(addition));
}

HugeNumber HugeNumber::Add(const HugeNumber& huge1, const HugeNumber& huge2) {
    return HugeNumber(huge1.value + huge2.value);
}

bool HugeNumber::IsEqual(const HugeNumber& huge) const {
    return value == huge.value;
}

bool HugeNumber::IsGreaterThan(const HugeNumber& huge) const {
    return value > huge.value;
}

bool HugeNumber::IsGreaterThanOrEqueal(const HugeNumber& huge) const {
    return value >= huge.value;
}

bool HugeNumber::IsGreaterThan(float number) const {
    return value > BigRational(number);
}

bool HugeNumber::IsGreaterThanOrEqueal(float number) const {
    return value >= BigRational(number);
}

// The two clamps come first, so the division at the end only sees values from 0 to 100000, which
// fit a float. With a divider of 1, a value of 4 gives 0.25, 250000 gives 0.00001 whatever the
// divider, and -4 gives about 1000000.
float HugeNumber::MultiplicativeInverse(float divider) const {
    if (value > BigRational(100000)) return 0.00001f;
    if (value < BigRational(0.000001f)) return divider / 0.000001f;
    return divider / static_cast<float>(static_cast<double>(value));
}

std::string HugeNumber::ToString() const {
    return value.ToDecimalString(0);
}

std::string HugeNumber::ToFloatString(unsigned decimalPlaces) const {
    // Digits are cut, not rounded: 2.99 with one decimal place gives 2.9.
    return value.ToDecimalString(decimalPlaces);
}

std::string HugeNumber::ToSimplifiedString(unsigned decimalPlaces) const {
    // With two decimals 1234 becomes "1.23K", while 999 stays "999.00".
    return HugeNumberHelper::GetSimplifiedHugeNumber(*this, decimalPlaces);
}

}  // namespace Bramble::Helper::Idle
