#include <cstdio>

int main()
{
    std::fputs("Hourvane: the window is not built yet.\n", stderr);
    return 1;
}
