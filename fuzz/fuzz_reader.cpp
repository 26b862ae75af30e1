// One libFuzzer target per workbook format: the input is written to a file (both
// libraries read from paths) and read; a refusal is fine, a crash is not.
#include "platform/db/dberror.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"

#include <QFile>
#include <QString>
#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

// The .xls reader parses in a forked child, which the library's faults may kill.
// That child must die quietly: no crash report of the fuzzer from inside it, only
// the parent's handling of the loss counts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pthread_atfork(nullptr, nullptr, [] {
        __sanitizer_set_death_callback(nullptr);
        for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
            std::signal(sig, SIG_DFL);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = QStringLiteral("/tmp/jxc_fuzz_%1.bin").arg(getpid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    excel::detail::RawCells cells;
    try {
#ifdef FUZZ_FORMAT_xls
        excel::detail::readXls(path, cells);
#else
        excel::detail::readXlsx(path, cells);
#endif
        excel::readFirstSheet(path);
    } catch (const db::DbError&) {
    }
    return 0;
}
