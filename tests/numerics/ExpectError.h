// Test helper: runs a call that must fail and checks the error's exact kind, its catalogue message
// (key and arguments) and, for argument errors, the parameter name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/ArgumentException.h"
#include "base/Exception.h"
#include "numerics/Resources/ResourceManager.h"

namespace NumericsTesting {

// Returns true when `call` threw exactly E with the message of `key` formatted with `args` (and, for
// argument errors, the parameter `param`). Records a test failure otherwise.
template <class E, class F>
::testing::AssertionResult Fails(F&& call, std::string_view key, std::initializer_list<std::string_view> args,
                                 std::string_view param = {}) {
    const std::string expected = Thistle::Numerics::Resources::ResourceManager::GetMessageWith(key, args);
    try {
        call();
    } catch (const Base::Exception& e) {
        if (typeid(e) != typeid(E)) {
            return ::testing::AssertionFailure() << "threw " << e.TypeName() << " (" << e.Message() << ")";
        }
        if (e.Message() != expected) {
            return ::testing::AssertionFailure()
                   << "message \"" << e.Message() << "\", expected \"" << expected << "\" (" << key << ")";
        }
        if constexpr (std::is_base_of_v<Base::ArgumentException, E>) {
            const auto& argument = static_cast<const Base::ArgumentException&>(e);
            if (argument.ParamName() != param) {
                return ::testing::AssertionFailure()
                       << "parameter \"" << argument.ParamName() << "\", expected \"" << param << "\"";
            }
        }
        return ::testing::AssertionSuccess();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw a foreign error: " << e.what();
    }
    return ::testing::AssertionFailure() << "did not throw";
}

}  // namespace NumericsTesting
