// libFuzzer target for the NBT readers: any input, read as Java and as Bedrock NBT (gzip and zlib detected
// first), must either be refused with a FormatError or read into a tree that writes back to bytes which
// read into the same tree. The stream reader must agree with the tree reader: a walk that skips every
// value refuses exactly what the tree reader refuses, with the same message, and a walk that re-encodes
// what it reads (skipping some entries) gives the bytes of the tree without those entries.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/StreamReader.h"
#include "formats/nbt/Transcode.h"
#include "formats/nbt/Writer.h"

namespace {

using namespace formats::nbt;

// Keeps a run's memory small; the bound itself is exercised like any other.
constexpr size_t kMaxDecompressed = size_t{16} << 20;

// The entries the re-encoding walk skips: any rule that picks some names at every depth will do.
bool Skipped(std::string_view name) {
    return name.size() % 2 == 1;
}

// The re-encoding walk; the FormatError's message, or empty when it succeeded.
std::string StreamCopy(std::span<const uint8_t> bytes, const Format& format, std::vector<uint8_t>& out) {
    try {
        StreamReader in(bytes, {.format = format});
        Encoder encoder(out, format);
        Transcode(in, encoder, Skipped);
        if (!in.Finished()) std::abort();
        return {};
    } catch (const formats::FormatError& error) {
        return error.what();
    }
}

std::string StreamSkipAll(std::span<const uint8_t> bytes, const Format& format) {
    try {
        StreamReader in(bytes, {.format = format});
        in.EnterRoot();
        while (in.NextEntry()) in.Skip();
        return {};
    } catch (const formats::FormatError& error) {
        return error.what();
    }
}

void Prune(Compound& compound);

void PruneValue(Tag& value) {
    if (Compound* compound = value.If<Compound>()) Prune(*compound);
    if (List* list = value.If<List>()) {
        for (size_t i = 0; i < list->Size(); ++i) PruneValue((*list)[i]);
    }
}

// The tree without the entries the walk skips, at any depth.
void Prune(Compound& compound) {
    std::vector<std::string> skipped;
    for (const CompoundEntry& entry : compound) {
        if (Skipped(entry.name)) skipped.push_back(entry.name);
    }
    for (const std::string& name : skipped) compound.Remove(name);
    for (const CompoundEntry& entry : compound) PruneValue(compound.At(entry.name));
}

// The pruned tree written, as the re-encoding walk should have written it; the message when refused.
std::string WritePruned(Document document, const Format& format, std::vector<uint8_t>& out) {
    Prune(document.root);
    try {
        WriteTo(out, document, format);
        return {};
    } catch (const formats::FormatError& error) {
        return error.what();
    }
}

void CheckFormat(std::span<const uint8_t> input, const Format& format) {
    std::vector<uint8_t> inflated;
    std::span<const uint8_t> bytes;
    try {
        bytes = UndoCompression(input, inflated, kMaxDecompressed);
    } catch (const formats::FormatError&) {
        return;
    }
    Document document;
    std::string treeError;
    try {
        document = Read(bytes, {.format = format});
    } catch (const formats::FormatError& error) {
        treeError = error.what();
    }
    if (StreamSkipAll(bytes, format) != treeError) std::abort();
    std::vector<uint8_t> copied;
    const std::string copyError = StreamCopy(bytes, format, copied);
    if (!treeError.empty()) {
        // Refused by the reader, or earlier by the encoder for a string that grows past its limit.
        if (copyError.empty()) std::abort();
        return;
    }
    std::vector<uint8_t> expected;
    if (WritePruned(document, format, expected) != copyError || copied != expected) std::abort();

    std::vector<uint8_t> written;
    try {
        written = Write(document, format);
    } catch (const formats::FormatError&) {
        // Legitimate: a string read in four-byte UTF-8 form can grow past 65535 bytes in modified UTF-8.
        return;
    }
    // Compared as bytes rather than trees, so that NaN floats compare equal to themselves.
    if (Write(Read(written, {.format = format}), format) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    CheckFormat(input, kJavaEdition);
    CheckFormat(input, kBedrockEdition);
    return 0;
}
