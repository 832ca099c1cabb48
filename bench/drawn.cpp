#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Times a program's start until its window is drawn: until a rectangle of the screen shows the
// picture it shows once the window is up (a line of text of the window, say), whatever toolkit
// drew it. The same measure serves the program and the bare window it is compared with, and the
// Windows program under Wine as well as Qt's.
//
// Usage: drawn PICTURE LEFT TOP WIDTH HEIGHT COMMAND [ARGUMENT...]
// Starts COMMAND and looks at the rectangle (screen coordinates) every quarter of a millisecond.
// With a PICTURE file, it waits until the rectangle shows exactly that picture; without one, it
// waits until the rectangle has changed and then stayed the same for a second, and writes the
// picture to PICTURE. Then it prints one line, "MICROSECONDS PEAK_KIB CPU_MICROSECONDS": the time
// from the start, the program's peak resident memory and the processor time of all its threads
// so far, and waits for the program to end (the caller closes its window), exiting with its code.

extern char** environ;

namespace {

std::vector<std::uint8_t> Picture(xcb_connection_t* connection, xcb_window_t root, const int bounds[4])
{
    xcb_get_image_cookie_t cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
        static_cast<std::int16_t>(bounds[0]), static_cast<std::int16_t>(bounds[1]),
        static_cast<std::uint16_t>(bounds[2]), static_cast<std::uint16_t>(bounds[3]), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (!reply) {
        std::fprintf(stderr, "drawn: the rectangle is not on the screen\n");
        std::exit(2);
    }
    const std::uint8_t* data = xcb_get_image_data(reply);
    std::vector<std::uint8_t> picture(data, data + xcb_get_image_data_length(reply));
    std::free(reply);
    return picture;
}

// The value after KEY in a /proc file of lines "Key: value ...".
long long ProcValue(const std::string& path, const std::string& key)
{
    std::ifstream file(path);
    std::string word;
    while (file >> word) {
        if (word == key) {
            long long value = 0;
            file >> value;
            return value;
        }
    }
    return 0;
}

// The processor time of every thread the process has now, in nanoseconds.
long long CpuNanoseconds(pid_t pid)
{
    long long total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream file(task.path() / "schedstat");
        long long onCpu = 0;
        if (file >> onCpu)
            total += onCpu;
    }
    return total;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: drawn PICTURE LEFT TOP WIDTH HEIGHT COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const std::filesystem::path picturePath = argv[1];
    const int bounds[4] = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "drawn: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    std::vector<std::uint8_t> wanted;
    const bool recording = !std::filesystem::exists(picturePath);
    if (!recording) {
        std::ifstream file(picturePath, std::ios::binary);
        wanted.assign(std::istreambuf_iterator<char>(file), {});
    }
    const std::vector<std::uint8_t> before = Picture(connection, root, bounds);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[6], nullptr, nullptr, argv + 6, environ) != 0) {
        std::perror("drawn: cannot start the program");
        return 2;
    }
    Clock::time_point drawn;
    std::vector<std::uint8_t> last = before;
    Clock::time_point lastChange = start;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::microseconds(250));
        const std::vector<std::uint8_t> now = Picture(connection, root, bounds);
        const Clock::time_point at = Clock::now();
        if (!recording && now == wanted) {
            drawn = at;
            break;
        }
        if (recording) {
            if (now != last) {
                last = now;
                lastChange = at;
            } else if (now != before && at - lastChange > std::chrono::seconds(1)) {
                drawn = lastChange;
                std::ofstream(picturePath, std::ios::binary).write(reinterpret_cast<const char*>(now.data()), static_cast<std::streamsize>(now.size()));
                break;
            }
        }
        if (at - start > std::chrono::seconds(60)) {
            std::fprintf(stderr, "drawn: the rectangle did not show the picture within a minute\n");
            kill(pid, SIGTERM);
            return 2;
        }
    }
    const long long peak = ProcValue("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
    const long long cpu = CpuNanoseconds(pid);
    std::printf("%lld %lld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(drawn - start).count()),
        peak, cpu / 1000);
    std::fflush(stdout);
    xcb_disconnect(connection);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
