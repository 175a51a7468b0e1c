// A program that only waits to be ended: the tests start it and look at what it holds.
#include <unistd.h>

int main()
{
    for (;;)
        pause();
}
