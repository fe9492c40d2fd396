// chemlab: the bench without a screen. Runs experiments on the catalogue and reports them.
#include <cstdio>

int main() {
    std::puts("chemlab: no command yet");
    return 0;
}
