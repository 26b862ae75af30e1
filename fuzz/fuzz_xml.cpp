// libFuzzer target for the XML reader of .xlsx parts: the input is one part, handed
// over in pieces whose size the input's first byte chooses; every token is read out.
#include "platform/excel/xml_scan.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 piece = 1 + data[0] % 64;
    const char* doc = reinterpret_cast<const char*>(data + 1);
    const qint64 total = qint64(size - 1);
    qint64 at = 0;
    excel::detail::XmlScan x(
        [&](char* buf, qint64 max) {
            const qint64 n = qMin(qMin(max, piece), total - at);
            std::memcpy(buf, doc + at, size_t(n));
            at += n;
            return n;
        },
        1 << 18);
    QByteArray scratch;
    while (x.next() != excel::detail::XmlScan::Eof) {
        if (x.token() == excel::detail::XmlScan::Text) {
            (void)x.text();
        } else if (x.token() == excel::detail::XmlScan::Start) {
            (void)x.attr("r");
            (void)x.attrByLocalName("id");
            (void)x.attrBytes("t", scratch);
            if (x.is("v"))
                x.readElementTextUtf8(scratch);
        }
    }
    return 0;
}
