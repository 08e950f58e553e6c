// The libFuzzer entry of one target, chosen by MEROVANDILSTEK_FUZZ_TARGET when compiled.
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString problem = fuzz_targets::MEROVANDILSTEK_FUZZ_TARGET(data, size);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "Property broken: %s\n", problem.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
