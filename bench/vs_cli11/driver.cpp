// The part both builds of pkgtool share: main, the line that shows the values, and the timing loop.
//   pkgtool ARGS...            parse once and print what was read
//   pkgtool --bench N ARGS...  parse the same arguments N times, print nanoseconds per parse

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pkgtool.hpp"

std::string describe(const Values& v) {
  std::string out = std::string("verbose=") + (v.verbose ? "true" : "false") + " color=" + v.color;
  if (const auto* i = std::get_if<Install>(&v.command)) {
    out += " install";
    for (const auto& p : i->packages) out += " " + p;
    out +=
        " prefix=" + i->prefix + " jobs=" + std::to_string(i->jobs) + " dry_run=" + (i->dry_run ? "1" : "0");
    for (const auto& t : i->tags) out += " tag=" + t;
  } else if (const auto* r = std::get_if<Remove>(&v.command)) {
    out += " remove " + r->package + (r->purge ? " purge" : "") + (r->keep_config ? " keep" : "");
  } else if (const auto* s = std::get_if<Search>(&v.command)) {
    out += " search " + s->term + (s->limit ? " limit=" + std::to_string(*s->limit) : "");
  } else if (const auto* g = std::get_if<Get>(&v.command)) {
    out += " get " + g->key;
  } else if (const auto* s2 = std::get_if<Set>(&v.command)) {
    out += " set " + s2->key + "=" + s2->value;
  }
  return out;
}

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--bench") {
    const long n = std::atol(argv[2]);
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 3, argv + argc);
    std::size_t kept = 0;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i) kept += pkgtool(static_cast<int>(args.size()), args.data(), status).size();
    const auto ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f\n", ns / static_cast<double>(n));
    return kept == 0 ? 1 : status;
  }
  int status = 0;
  const std::string line = pkgtool(argc, argv, status);
  if (status == 0) std::printf("%s\n", line.c_str());
  return status;
}
