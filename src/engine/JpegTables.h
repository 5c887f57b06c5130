#pragma once
// A check the JPEG decoder needs before it sees a file. The system's stb_image (2.27) builds each Huffman
// table from the sixteen code counts of a DHT segment without checking that they add up to at most the 256
// symbols a table holds, and writes past the table when they do. This walks the file's markers the way the
// decoder does (segments by their lengths, scans up to their next marker) and refuses such a table wherever
// the decoder could meet it.
#include <cstdint>
#include <span>

namespace engine::ImageCodec {

// Throws ImageCodecError naming the first table whose counts add up to more than 256.
void CheckHuffmanTables(std::span<const uint8_t> jpeg);

}  // namespace engine::ImageCodec
