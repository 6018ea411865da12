// deskprobe_testwindows [KIND:]CLASS=TITLE ...
// Creates one window per argument, prints "ready" once the server has them, and
// keeps them until standard input closes. KIND "hidden" leaves the window
// unmapped; "framed" puts it into a frame window as a window manager would;
// "named" sets CLASS as the instance name only, with another class.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string kind;
        const std::size_t colon = arg.find(':');
        if (colon != std::string::npos && colon < arg.find('=')) {
            kind = arg.substr(0, colon);
            arg = arg.substr(colon + 1);
        }
        const std::size_t eq = arg.find('=');
        std::string cls = arg.substr(0, eq);
        std::string title = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
        Window parent = DefaultRootWindow(d);
        if (kind == "framed") {
            parent = XCreateSimpleWindow(d, parent, 10 * i, 10 * i, 120, 70, 0, 0, 0);
            XMapWindow(d, parent);
        }
        const Window w = XCreateSimpleWindow(d, parent, 10 * i, 10 * i, 100, 50, 0, 0, 0);
        std::string other = "OtherClass";
        XClassHint hint{cls.data(), kind == "named" ? other.data() : cls.data()};
        XSetClassHint(d, w, &hint);
        XStoreName(d, w, title.c_str());
        XChangeProperty(d, w, netName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
        if (kind != "hidden")
            XMapWindow(d, w);
    }
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    XCloseDisplay(d);
    return 0;
}
