// Stands in for Pelmora in the update tests: appends its arguments, one line
// per start, to "PelmoraStandIn.log" beside itself, then ends.
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(".");
    dir = dir.substr(0, dir.find_last_of('/'));
    FILE* log = std::fopen((dir + "/PelmoraStandIn.log").c_str(), "a");
    if (!log)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(log, "%s%s", i > 1 ? " " : "", argv[i]);
    std::fprintf(log, "\n");
    std::fclose(log);
    return 0;
}
