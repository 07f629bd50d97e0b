#include "numerics/JosephusProblem.h"

#include <cstdint>
#include <string>

#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

int JosephusProblem::Solve(int elementCount, int stride) {
    return Solve(elementCount, stride, 1);
}

int JosephusProblem::Solve(int elementCount, int stride, int startPosition) {
    if (elementCount <= 0) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", "n", "1"), "n");
    }
    if (stride <= 0) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", "s", "1"), "s");
    }
    const std::int64_t n = elementCount;
    const std::int64_t s = stride;
    std::int64_t start = startPosition;
    if (start <= 0) start += ((1 - start + s - 1) / s) * s;
    if (n == 1 && start == 1) return 1;
    if (s == 1 && start == 1) return elementCount;
    // Removing the counted place and counting on from its neighbour is the classic game turned by
    // start - 1 places. Its survivor follows from the smaller circles upwards, J(k) = (J(k-1) + s)
    // mod k, which needs neither a recursion n deep nor memory for it.
    std::int64_t survivor = 0;
    for (std::int64_t k = 2; k <= n; ++k)
        survivor = (survivor + s) % k;
    return static_cast<int>((survivor + start - 1) % n + 1);
}

void JosephusProblem::ThrowNullElements() {
    throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ArrayNull", "elements"),
                                      "elements");
}

void JosephusProblem::ThrowEmptyElements() {
    throw Base::ArgumentOutOfRangeException(
        ResourceManager::GetMessage("ArgOutRang_ArrayMinSize", "elements", "1"), "elements");
}

void JosephusProblem::ThrowTooManyElements() {
    throw Base::ArgumentOutOfRangeException(
        ResourceManager::GetMessage("ArgOutRang_ParamMustInRange", "elements.Count", "1",
                                    std::to_string(kMaxCount)),
        "elements");
}

}  // namespace Thistle::Numerics
