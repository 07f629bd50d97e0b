#include <cstdio>

int main() {
    std::puts("beadrunner: engine not built yet");
    return 0;
}
