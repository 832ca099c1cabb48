// Usage: overflowprobe.exe stack|heap COUNT
// Writes COUNT bytes into a buffer of 16, as a program with an overflow would, built with the
// flags the program is built with: "stack" one byte at a time into an array on the stack, which
// the stack protector's canary catches as the function returns; "heap" with memcpy into a block
// from malloc, whose size the compiler knows, which the fortified memcpy (_FORTIFY_SOURCE) catches
// before it writes. Either ends the program at a trap (an illegal instruction) once libssp has
// reported it; it exits with 0 when nothing caught it.
#include <cstdlib>
#include <cstring>

namespace {

char source[256];

// The buffer is used after the writes, so that the compiler leaves them in.
void Keep(char* buffer)
{
    asm volatile("" : : "r"(buffer) : "memory");
}

__attribute__((noinline)) void Stack(int count)
{
    char buffer[16];
    for (int i = 0; i < count; ++i)
        buffer[i] = 'x';
    Keep(buffer);
}

__attribute__((noinline)) void Heap(std::size_t count)
{
    char* buffer = static_cast<char*>(std::malloc(16));
    std::memcpy(buffer, source, count);
    Keep(buffer);
    std::free(buffer);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const int count = std::atoi(argv[2]);
    if (count < 0 || count > static_cast<int>(sizeof source))
        return 2;
    if (std::strcmp(argv[1], "stack") == 0)
        Stack(count);
    else if (std::strcmp(argv[1], "heap") == 0)
        Heap(static_cast<std::size_t>(count));
    else
        return 2;
    return 0;
}
