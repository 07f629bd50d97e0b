// The number conventions of a language and region: decimal and group separators, signs, and the texts
// of NaN and the infinities. Every number text of the layers reads and writes through one of these.
//
// The invariant culture (point decimal, comma group, "NaN", "Infinity", "-Infinity") is current until a
// caller sets another. The current culture is process-wide and meant to be set from the main thread,
// at start-up or in a test (see CultureScope); nothing in the layers changes it.
#pragma once

#include <string>
#include <utility>

namespace Base {

class Culture {
public:
    // The invariant conventions.
    Culture();
    // A named culture with its own decimal and group separators (both for numbers and currency); the
    // signs and the NaN and infinity symbols start as the invariant ones and can be set afterwards.
    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator);

    static const Culture& Invariant();
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);

    const std::string& Name() const { return _name; }
    const std::string& NumberDecimalSeparator() const { return _numberDecimalSeparator; }
    const std::string& NumberGroupSeparator() const { return _numberGroupSeparator; }
    const std::string& CurrencyDecimalSeparator() const { return _currencyDecimalSeparator; }
    const std::string& CurrencyGroupSeparator() const { return _currencyGroupSeparator; }
    const std::string& NegativeSign() const { return _negativeSign; }
    const std::string& PositiveSign() const { return _positiveSign; }
    const std::string& NaNSymbol() const { return _nanSymbol; }
    const std::string& PositiveInfinitySymbol() const { return _positiveInfinitySymbol; }
    const std::string& NegativeInfinitySymbol() const { return _negativeInfinitySymbol; }

    void SetName(std::string value) { _name = std::move(value); }
    void SetNumberDecimalSeparator(std::string value) { _numberDecimalSeparator = std::move(value); }
    void SetNumberGroupSeparator(std::string value) { _numberGroupSeparator = std::move(value); }
    void SetCurrencyDecimalSeparator(std::string value) { _currencyDecimalSeparator = std::move(value); }
    void SetCurrencyGroupSeparator(std::string value) { _currencyGroupSeparator = std::move(value); }
    void SetNegativeSign(std::string value) { _negativeSign = std::move(value); }
    void SetPositiveSign(std::string value) { _positiveSign = std::move(value); }
    void SetNaNSymbol(std::string value) { _nanSymbol = std::move(value); }
    void SetPositiveInfinitySymbol(std::string value) { _positiveInfinitySymbol = std::move(value); }
    void SetNegativeInfinitySymbol(std::string value) { _negativeInfinitySymbol = std::move(value); }

    bool operator==(const Culture& other) const = default;

private:
    std::string _name;
    std::string _numberDecimalSeparator = ".";
    std::string _numberGroupSeparator = ",";
    std::string _currencyDecimalSeparator = ".";
    std::string _currencyGroupSeparator = ",";
    std::string _negativeSign = "-";
    std::string _positiveSign = "+";
    std::string _nanSymbol = "NaN";
    std::string _positiveInfinitySymbol = "Infinity";
    std::string _negativeInfinitySymbol = "-Infinity";
};

}  // namespace Base
