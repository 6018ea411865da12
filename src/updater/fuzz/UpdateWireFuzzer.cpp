// libFuzzer target for everything the updater reads from the wire: transfer
// records, reply lines and the line-based texts (inventory, release manifest).
#include "updater/FrameBuffer.h"
#include "updater/Inventory.h"
#include "updater/ReleaseManifest.h"
#include "updater/TransferRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.size() >= TransferRecord::RecordSize)
        (void)TransferRecord::decode(bytes.constData(), TransferRecord::RecordSize);

    // Feed the stream in uneven pieces, alternating between lines and records.
    FrameBuffer frames;
    qsizetype pos = 0;
    qsizetype piece = 1;
    bool wantLine = true;
    while (pos < bytes.size()) {
        frames.append(bytes.mid(pos, piece));
        pos += piece;
        piece = piece * 3 + 1;
        for (;;) {
            if (wantLine) {
                auto line = frames.takeLine();
                if (!line || !line->ok())
                    break;
                wantLine = !line->value().startsWith('1');
            } else {
                auto record = frames.takeRecord();
                if (!record || !record->ok())
                    break;
            }
        }
    }
    (void)Inventory::parse(bytes);
    (void)ReleaseManifest::parse(bytes);
    return 0;
}
