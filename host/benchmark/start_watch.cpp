// Starts a program on the current X display and watches it start, from the
// outside, the way a user sees it: when its 470 x 730 window maps, when the
// page first paints in it, when the page shows what the user waits for, what
// CPU and memory its processes (the web view's included) spent until then,
// and what they spend over a quiet while after. Pixels are read in this
// process with MIT-SHM every 2 ms, so the watch itself stays cheap.
//
//   start_watch [options] -- program [arguments]
//     --shown code           the authorization code is drawn in its box
//     --shown colour:RRGGBB  the whole window is this one colour
//     --shown painted        the page's first paint is all that is waited for
//     --idle SECONDS         the quiet while after shown (default 10)
//     --settle SECONDS       waited before the quiet while (default 2)
//     --settled SECONDS      a second quiet while and a second look at memory,
//                            this long after the first quiet while began
//                            (default 0: none)
//     --save PREFIX          writes PREFIX-painted.ppm and PREFIX-shown.ppm
//     --timeout SECONDS      gives up (default 60)
//
// Prints one line of name=value pairs; times in milliseconds from the start.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int window_width = 470;
constexpr int window_height = 730;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
    std::string shown = "code";
    double idle_seconds = 10;
    double settle_seconds = 2;
    double settled_seconds = 0;
    std::string save_prefix;
    double timeout_seconds = 60;
    std::vector<char*> program;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string const name = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        std::string const value = argv[++i];
        if (name == "--shown")
            options.shown = value;
        else if (name == "--idle")
            options.idle_seconds = std::stod(value);
        else if (name == "--settle")
            options.settle_seconds = std::stod(value);
        else if (name == "--settled")
            options.settled_seconds = std::stod(value);
        else if (name == "--save")
            options.save_prefix = value;
        else if (name == "--timeout")
            options.timeout_seconds = std::stod(value);
        else
            return std::nullopt;
    }
    for (++i; i < argc; ++i)
        options.program.push_back(argv[i]);
    if (options.program.empty())
        return std::nullopt;
    options.program.push_back(nullptr);
    return options;
}

// --- Pixels -------------------------------------------------------------------

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(Rgb const&) const = default;
};

struct Frame {
    XImage* image = nullptr;

    [[nodiscard]] Rgb at(int x, int y) const
    {
        unsigned long const pixel = XGetPixel(image, x, y);
        return { static_cast<std::uint8_t>((pixel & image->red_mask) >> 16),
            static_cast<std::uint8_t>((pixel & image->green_mask) >> 8),
            static_cast<std::uint8_t>(pixel & image->blue_mask) };
    }

    // The one colour of the frame, if it has only one (every 4th pixel looked at).
    [[nodiscard]] std::optional<Rgb> uniform() const
    {
        Rgb const first = at(0, 0);
        for (int y = 0; y < window_height; y += 4)
            for (int x = 0; x < window_width; x += 4)
                if (!(at(x, y) == first))
                    return std::nullopt;
        return first;
    }

    void save(std::string const& path) const
    {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n"
            << window_width << ' ' << window_height << "\n255\n";
        for (int y = 0; y < window_height; ++y)
            for (int x = 0; x < window_width; ++x) {
                Rgb const c = at(x, y);
                out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
            }
    }
};

// The code sits in a dark box near the window's foot, white on near-black,
// on one line or two depending on the font. Drawn, the box holds both many
// white glyph pixels and its dark ground; neither a flat window background
// (light or dark) nor the placeholder "..." (a few dozen white pixels) nor
// the grey texts around the box pass.
bool code_shown(Frame const& frame)
{
    int bright = 0;
    int dark = 0;
    for (int y = 600; y < 682; ++y)
        for (int x = 16; x < 454; ++x) {
            Rgb const c = frame.at(x, y);
            if (c.r >= 200 && c.g >= 200 && c.b >= 200)
                ++bright;
            else if (std::max({ c.r, c.g, c.b }) <= 60)
                ++dark;
        }
    return bright >= 400 && dark >= 5000;
}

std::optional<Rgb> parse_colour(std::string const& hex)
{
    if (hex.size() != 6)
        return std::nullopt;
    auto const value = std::strtoul(hex.c_str(), nullptr, 16);
    return Rgb { static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value) };
}

std::string hex(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// --- Processes ------------------------------------------------------------------

std::string read_text(std::string const& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fields of /proc/<pid>/stat after the command's closing parenthesis.
std::vector<std::string> stat_fields(std::string const& text)
{
    std::vector<std::string> fields;
    auto const close = text.rfind(')');
    if (close == std::string::npos)
        return fields;
    std::istringstream rest(text.substr(close + 2));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// The program and all its descendants (the web view's processes).
std::vector<int> process_tree(int root)
{
    std::map<int, int> parent;
    DIR* proc = opendir("/proc");
    for (dirent* entry; proc && (entry = readdir(proc));) {
        int const pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        auto const fields = stat_fields(read_text("/proc/" + std::string(entry->d_name) + "/stat"));
        if (fields.size() > 1)
            parent[pid] = std::atoi(fields[1].c_str());
    }
    if (proc)
        closedir(proc);
    std::vector<int> tree { root };
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto const& [pid, ppid] : parent)
            if (ppid == tree[i])
                tree.push_back(pid);
    return tree;
}

// CPU of a process, its reaped children included, in milliseconds.
double process_cpu_ms(int pid)
{
    auto const fields = stat_fields(read_text("/proc/" + std::to_string(pid) + "/stat"));
    if (fields.size() < 15)
        return 0;
    double ticks = 0;
    for (int i = 11; i <= 14; ++i) // utime, stime, cutime, cstime
        ticks += std::atof(fields[static_cast<std::size_t>(i)].c_str());
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long rss_kib(int pid)
{
    std::istringstream status(read_text("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::atol(line.c_str() + 6);
    return 0;
}

struct Resident {
    long largest_kib = 0;
    long tree_kib = 0;
};

Resident resident(std::vector<int> const& tree)
{
    Resident memory;
    for (int const pid : tree) {
        long const rss = rss_kib(pid);
        memory.largest_kib = std::max(memory.largest_kib, rss);
        memory.tree_kib += rss;
    }
    return memory;
}

// Run time in nanoseconds and times put on a CPU. The run time is each
// process's own (utime and stime of /proc/<pid>/stat, which keep the time of
// its threads that have ended), summed over the tree; counted per thread,
// a thread that ends during the quiet while would take its work with it.
// The wake-ups are only kept per thread (schedstat), so those of a thread
// that ends in between are missed.
struct Scheduled {
    double run_ns = 0;
    double slices = 0;
};

struct Counters {
    std::map<int, double> process_run_ns;
    std::map<std::string, double> thread_slices;
};

Counters counters(std::vector<int> const& tree)
{
    Counters now;
    double const ns_per_tick = 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
    for (int const pid : tree) {
        auto const fields = stat_fields(read_text("/proc/" + std::to_string(pid) + "/stat"));
        if (fields.size() > 12) // utime and stime are the 12th and 13th after the command
            now.process_run_ns[pid] = (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) * ns_per_tick;
        std::string const tasks = "/proc/" + std::to_string(pid) + "/task";
        DIR* dir = opendir(tasks.c_str());
        for (dirent* entry; dir && (entry = readdir(dir));) {
            if (entry->d_name[0] == '.')
                continue;
            std::istringstream stat(read_text(tasks + "/" + entry->d_name + "/schedstat"));
            double run = 0, wait = 0, slices = 0;
            if (stat >> run >> wait >> slices)
                now.thread_slices[entry->d_name] = slices;
        }
        if (dir)
            closedir(dir);
    }
    return now;
}

// What was spent between two readings; a process or thread that began in
// between counts from nothing.
template<typename Key>
double growth(std::map<Key, double> const& before, std::map<Key, double> const& after)
{
    double sum = 0;
    for (auto const& [key, now] : after) {
        auto const then = before.find(key);
        sum += now - (then == before.end() ? 0 : then->second);
    }
    return sum;
}

// What the program's processes spend over `seconds` from now.
Scheduled quiet_while(int child, double seconds)
{
    auto const before = counters(process_tree(child));
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    auto const after = counters(process_tree(child));
    return { growth(before.process_run_ns, after.process_run_ns), growth(before.thread_slices, after.thread_slices) };
}

// --- The window -------------------------------------------------------------------

void close_window(Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool wait_for_event(Display* display, int timeout_ms)
{
    if (XPending(display))
        return true;
    pollfd fd { ConnectionNumber(display), POLLIN, 0 };
    return poll(&fd, 1, timeout_ms) > 0;
}

} // namespace

int main(int argc, char** argv)
{
    auto const options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: start_watch [--shown code|painted|colour:RRGGBB] [--idle S] [--settle S] "
                             "[--save PREFIX] [--timeout S] -- program [arguments]\n");
        return 2;
    }
    std::optional<Rgb> shown_colour;
    if (options->shown.starts_with("colour:")) {
        shown_colour = parse_colour(options->shown.substr(7));
        if (!shown_colour) {
            std::fprintf(stderr, "start_watch: a colour is six hexadecimal digits\n");
            return 2;
        }
    } else if (options->shown != "code" && options->shown != "painted") {
        std::fprintf(stderr, "start_watch: --shown takes code, painted or colour:RRGGBB\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "start_watch: no X display\n");
        return 1;
    }
    Window const root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    auto const start = Clock::now();
    pid_t const child = fork();
    if (child == 0) {
        execvp(options->program[0], options->program.data());
        _exit(127);
    }
    auto const timeout_ms = options->timeout_seconds * 1000;
    auto const give_up = [&](char const* why) {
        std::fprintf(stderr, "start_watch: %s\n", why);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    };

    // Mapped: the first 470 x 730 window that maps.
    Window window = 0;
    while (!window) {
        if (ms_since(start) > timeout_ms)
            return give_up("no window mapped");
        if (!wait_for_event(display, 50))
            continue;
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width == window_width
            && attributes.height == window_height && !attributes.override_redirect)
            window = event.xmap.window;
    }
    double const mapped_ms = ms_since(start);

    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XShmSegmentInfo segment {};
    XImage* image = XShmCreateImage(
        display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr, &segment,
        window_width, window_height);
    if (!image)
        return give_up("no shared-memory image");
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
        IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    Frame const frame { image };

    // Painted: the first frame that is not one flat colour, or (for a page
    // that is one colour) that colour. Flat frames before it are what the
    // window showed while waiting; they are listed.
    std::vector<Rgb> waiting_colours;
    std::optional<double> painted_ms;
    std::optional<double> shown_ms;
    while (!shown_ms) {
        if (ms_since(start) > timeout_ms)
            return give_up("the page was not shown in time");
        double const grabbed_ms = ms_since(start);
        if (!XShmGetImage(display, window, image, 0, 0, AllPlanes))
            return give_up("the window cannot be read");
        auto const flat = frame.uniform();
        if (!painted_ms) {
            if (flat && !(shown_colour && *flat == *shown_colour)) {
                if (std::find(waiting_colours.begin(), waiting_colours.end(), *flat) == waiting_colours.end())
                    waiting_colours.push_back(*flat);
            } else {
                painted_ms = grabbed_ms;
                if (!options->save_prefix.empty())
                    frame.save(options->save_prefix + "-painted.ppm");
            }
        }
        bool const shown = shown_colour   ? flat && *flat == *shown_colour
            : options->shown == "painted" ? true
                                          : code_shown(frame);
        if (painted_ms && shown) {
            shown_ms = grabbed_ms;
            if (!options->save_prefix.empty())
                frame.save(options->save_prefix + "-shown.ppm");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    auto tree = process_tree(child);
    double cpu_ms = 0;
    for (int const pid : tree)
        cpu_ms += process_cpu_ms(pid);
    auto const memory = resident(tree);
    std::size_t const processes = tree.size();

    std::this_thread::sleep_for(std::chrono::duration<double>(options->settle_seconds));
    auto const quiet_began = Clock::now();
    auto const idle = quiet_while(child, options->idle_seconds);

    // What is left once the engine has finished its start-up work: the
    // first quiet while still pays for collecting and sweeping what the
    // start ran, a later one only for what keeps running.
    std::string settled;
    if (options->settled_seconds > 0) {
        std::this_thread::sleep_until(quiet_began + std::chrono::duration<double>(options->settled_seconds));
        auto const settled_memory = resident(process_tree(child));
        auto const settled_idle = quiet_while(child, options->idle_seconds);
        char fields[160];
        std::snprintf(fields, sizeof fields, " settled_rss_largest=%ld settled_idle_cpu=%.1f settled_idle_wakeups=%.0f",
            settled_memory.largest_kib, settled_idle.run_ns / 1e6, settled_idle.slices);
        settled = fields;
    }

    std::string waiting;
    for (Rgb const c : waiting_colours)
        waiting += (waiting.empty() ? "" : ",") + hex(c);
    std::printf("mapped=%.0f painted=%.0f shown=%.0f cpu=%.0f rss_largest=%ld rss_tree=%ld processes=%zu "
                "idle_cpu=%.1f idle_wakeups=%.0f waiting_colours=%s%s\n",
        mapped_ms, *painted_ms, *shown_ms, cpu_ms, memory.largest_kib, memory.tree_kib, processes,
        idle.run_ns / 1e6, idle.slices, waiting.empty() ? "-" : waiting.c_str(), settled.c_str());
    std::fflush(stdout);

    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    // The pixels were the shared segment's, gone now: the image frees only
    // itself.
    image->data = nullptr;
    XDestroyImage(image);
    close_window(display, window);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return give_up("the program did not end when its window was closed");
}
