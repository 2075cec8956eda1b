// Saves a large store over and over until killed: the store kill test runs it
// and interrupts it with SIGKILL at random moments.
//
//   qp_store_writer FOLDER NAME FIRST_GENERATION
//
// After each successful flush it prints the generation just saved on
// standard output, unbuffered, so the parent knows what must have survived.
// When the parent goes away the next print raises SIGPIPE and ends it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qp/core/Log.h"
#include "qp/storage/LocalStore.h"
#include "tools/StoreWriterTree.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME FIRST_GENERATION\n", argv[0]);
        return 2;
    }
    std::string err;
    auto store = qp::LocalStore::open(argv[1], argv[2], &err);
    if (!store) return 2;
    for (int64_t g = std::strtoll(argv[3], nullptr, 10);; ++g) {
        store->data() = qtest::storeWriterTree(g);
        if (!store->flush(&err)) return 1;
        std::string line = std::to_string(g) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
