// Stands in for Pelmora in the update tests: appends its arguments, one line
// per start, to "PelmoraStandIn.log" beside itself, then ends. Started with
// "--stay" it keeps running until asked to end (SIGTERM), then appends
// "closed" and ends; with "--stay-deaf" it ignores that request, as a program
// whose user keeps it open does.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t Ended = 0;

void onTerm(int)
{
    Ended = 1;
}

bool append(const std::string& path, const std::string& line)
{
    FILE* log = std::fopen(path.c_str(), "a");
    if (!log)
        return false;
    std::fprintf(log, "%s\n", line.c_str());
    std::fclose(log);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(".");
    dir = dir.substr(0, dir.find_last_of('/'));
    const std::string logPath = dir + "/PelmoraStandIn.log";
    std::string line;
    for (int i = 1; i < argc; ++i)
        line += std::string(i > 1 ? " " : "") + argv[i];
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    const bool deaf = argc > 1 && std::strcmp(argv[1], "--stay-deaf") == 0;
    if (stay || deaf)
        std::signal(SIGTERM, deaf ? SIG_IGN : onTerm);
    if (!append(logPath, line))
        return 1;
    if (!stay && !deaf)
        return 0;
    while (!Ended)
        usleep(10000);
    return append(logPath, "closed") ? 0 : 1;
}
