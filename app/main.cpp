#include <cstdio>
int main() {
    std::puts("Tessaroo: the game is being built. Run the headless runner: tessaroo --headless --script FILE");
    return 1;
}
