/*
 * Flattens a subchunk into one record of 1 + 4096 + 2048 + 4096 = 10241 bytes, leaving out the
 * pbList pointers.
 */
#include "export/bedrock/ChunkData.h"

std::vector<uint8_t> ChunkData::ToRecord() const {
    std::vector<uint8_t> record;
    record.reserve(kRecordSize);
    record.push_back(version);
    record.insert(record.end(), blockIDs.begin(), blockIDs.end());
    record.insert(record.end(), blockData.begin(), blockData.end());
    record.insert(record.end(), light.begin(), light.end());
    return record;
}
