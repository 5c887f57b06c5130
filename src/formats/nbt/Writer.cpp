/*
 * Serialises a tag tree by walking it recursively and feeding an encoder that appends to the
 * caller's byte vector. WriteCompound and WriteList emit their framing and hand each child to
 * WritePayload, which writes plain values or recurses into containers one level deeper. Problems
 * in the tree surface midway as exceptions, so WriteTo cuts the vector back to its earlier length.
 */
#include "formats/nbt/Writer.h"

#include <string>

#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"

namespace formats::nbt {

namespace {

class TreeWriter {
  public:
    TreeWriter(std::vector<uint8_t>& out, const Format& format) : encoder_(out, format) {}

    void WriteDocument(const Document& document) {
        encoder_.BeginNamed(TagType::Compound, document.rootName);
        WriteCompound(document.root, 1);
    }

  private:
    // Bounds the recursion. The root is depth 1, a list in it 2 and a compound in that list 3; a
    // container at exactly kDefaultMaxDepth still passes. Plain values are not checked, so they
    // may sit one level below the deepest container.
    void CheckDepth(int depth) {
        if (depth > kDefaultMaxDepth) {
            throw FormatError("NBT: the tree nests deeper than " + std::to_string(kDefaultMaxDepth) +
                              " levels");
        }
    }

    void WriteCompound(const Compound& compound, int depth) {
        CheckDepth(depth);
        for (const CompoundEntry& entry : compound) {
            encoder_.BeginNamed(entry.value.Type(), entry.name);
            WritePayload(entry.value, depth + 1);
        }
        encoder_.EndCompound();
    }

    void WriteList(const List& list, int depth) {
        CheckDepth(depth);
        encoder_.BeginList(list.ElementType(), list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            const Tag& item = list[i];
            // Items carry no type of their own in the output, only the one in the list header, so
            // a differing item would be misread. One can arise when a caller assigns through the
            // list's mutable operator[].
            if (item.Type() != list.ElementType()) {
                throw FormatError("NBT: item " + std::to_string(i) + " of a list of " +
                                  std::string(TagTypeName(list.ElementType())) + " is " +
                                  std::string(TagTypeName(item.Type())));
            }
            WritePayload(item, depth + 1);
        }
    }

    void WritePayload(const Tag& tag, int depth) {
        const Tag::Value& value = tag.GetValue();
        // Type() is the variant's index, so the std::get in each case always matches the
        // alternative held.
        switch (tag.Type()) {
            case TagType::Byte:
                return encoder_.PutByte(std::get<Byte>(value));
            case TagType::Short:
                return encoder_.PutShort(std::get<Short>(value));
            case TagType::Int:
                return encoder_.PutInt(std::get<Int>(value));
            case TagType::Long:
                return encoder_.PutLong(std::get<Long>(value));
            case TagType::Float:
                return encoder_.PutFloat(std::get<Float>(value));
            case TagType::Double:
                return encoder_.PutDouble(std::get<Double>(value));
            case TagType::ByteArray:
                return encoder_.PutByteArray(std::get<ByteArray>(value));
            case TagType::String:
                return encoder_.PutString(std::get<String>(value));
            case TagType::List:
                return WriteList(std::get<List>(value), depth);
            case TagType::Compound:
                return WriteCompound(std::get<Compound>(value), depth);
            case TagType::IntArray:
                return encoder_.PutIntArray(std::get<IntArray>(value));
            case TagType::LongArray:
                return encoder_.PutLongArray(std::get<LongArray>(value));
            case TagType::End:
                break;
        }
        // A default-constructed Tag holds End, which in NBT marks the close of a compound and has
        // no payload.
        throw FormatError("NBT: an End tag cannot be written as a value");
    }

    Encoder encoder_;
};

}  // namespace

void WriteTo(std::vector<uint8_t>& out, const Document& document, const Format& format) {
    // Bytes already in the vector are kept: if it held 10 and the write fails after adding 25, it
    // is cut back to 10 and the exception goes on to the caller.
    size_t start = out.size();
    try {
        TreeWriter(out, format).WriteDocument(document);
    } catch (...) {
        out.resize(start);  // leave no half-written document behind
        throw;
    }
}

std::vector<uint8_t> Write(const Document& document, const Format& format) {
    std::vector<uint8_t> out;
    WriteTo(out, document, format);
    return out;
}

std::vector<uint8_t> WriteGzip(const Document& document, const Format& format, int level) {
    // The whole document is encoded before compression starts, so a bad tree throws first, and the
    // uncompressed bytes stay in memory during the call.
    return GzipCompress(Write(document, format), level);
}

}  // namespace formats::nbt
