// deskprobe_testwindows [--ewmh-reversed] CLASS=TITLE ...
// Maps one top-level window per argument, prints "ready" once the server has
// them, and keeps them until standard input closes. With --ewmh-reversed it
// also publishes _NET_CLIENT_LIST_STACKING on the root window, listing the
// windows in the reverse of their creation order, as a window manager would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    bool ewmh = false;
    std::vector<Window> windows;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ewmh-reversed") {
            ewmh = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        std::string cls = arg.substr(0, eq);
        std::string title = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10 * i, 10 * i, 100, 50, 0, 0, 0);
        XClassHint hint{cls.data(), cls.data()};
        XSetClassHint(d, w, &hint);
        XStoreName(d, w, title.c_str());
        XChangeProperty(d, w, netName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
        XMapWindow(d, w);
        windows.push_back(w);
    }
    if (ewmh) {
        std::vector<unsigned long> list(windows.rbegin(), windows.rend());
        XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
    }
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    if (ewmh)
        XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False));
    XCloseDisplay(d);
    return 0;
}
