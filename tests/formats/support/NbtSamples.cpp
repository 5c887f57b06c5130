/*
 * Builds a sample NBT document and turns documents into text with one line per tag. The text is
 * made by walking the tree from the root, each line holding the tag's path, its type and its value
 * or size, with children after their parent. Equal text thus stands for equal trees, so any change
 * to the format here must also be made in the judge script that prints the same form.
 */
#include "NbtSamples.h"

#include <bit>
#include <cstdio>
#include <limits>

namespace formats::test {

using namespace formats::nbt;

namespace {

List IntList(std::initializer_list<Int> values) {
    List list(TagType::Int);
    for (Int value : values) list.Add(value);
    return list;
}

Compound Block(std::initializer_list<Int> pos, Int state) {
    Compound block;
    block.Set("pos", IntList(pos));
    block.Set("state", state);
    return block;
}

std::string Escape(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Control characters, the double quote, the backslash and DEL become hex codes, so a tab
        // is written \x09 and a value never breaks its line. Bytes from 0x80 up pass unchanged,
        // which keeps UTF-8 readable. As a signed char they would be negative and count as below
        // 0x20, hence the cast.
        if (byte < 0x20 || byte == 0x22 || byte == 0x5c || byte == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The names prismarine-nbt uses for the types.
const char* JudgeTypeName(TagType type) {
    // Indexed by the numeric value of the tag type, so the order must follow the type ids from End
    // at 0 to the long array at 12.
    static const char* const kNames[] = {"end",      "byte",     "short",     "int",    "long",
                                         "float",    "double",   "byteArray", "string", "list",
                                         "compound", "intArray", "longArray"};
    return kNames[static_cast<int>(type)];
}

template <class T>
std::string JoinNumbers(const std::vector<T>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ",";
        // Byte elements are promoted to int here, so -128 is printed as a number and not as a
        // character.
        out += std::to_string(values[i]);
    }
    return out + "]";
}

// Scalars and arrays fall through to the newline at the end. Lists and compounds end their own
// line before they descend, then return, or an empty line would follow their children.
void Describe(const Tag& tag, const std::string& path, std::string& out) {
    out += path + " " + JudgeTypeName(tag.Type());
    char bits[24];
    switch (tag.Type()) {
        case TagType::Byte:
            out += " " + std::to_string(tag.As<Byte>());
            break;
        case TagType::Short:
            out += " " + std::to_string(tag.As<Short>());
            break;
        case TagType::Int:
            out += " " + std::to_string(tag.As<Int>());
            break;
        case TagType::Long:
            out += " " + std::to_string(tag.As<Long>());
            break;
        case TagType::Float:
            // The bit pattern is printed, not a decimal, so no rounding hides a difference: -0.0
            // gives 0x80000000 and differs from 0.0.
            std::snprintf(bits, sizeof bits, " 0x%08x", std::bit_cast<uint32_t>(tag.As<Float>()));
            out += bits;
            break;
        case TagType::Double:
            std::snprintf(bits, sizeof bits, " 0x%016llx",
                          static_cast<unsigned long long>(std::bit_cast<uint64_t>(tag.As<Double>())));
            out += bits;
            break;
        case TagType::String:
            out += " " + Escape(tag.As<String>());
            break;
        case TagType::ByteArray:
            out += " " + JoinNumbers(tag.As<ByteArray>());
            break;
        case TagType::IntArray:
            out += " " + JoinNumbers(tag.As<IntArray>());
            break;
        case TagType::LongArray:
            out += " " + JoinNumbers(tag.As<LongArray>());
            break;
        case TagType::List: {
            const List& list = tag.As<List>();
            // The element type is written even for an empty list, so an empty list of doubles
            // differs from an empty list of End.
            out += std::string(" ") + JudgeTypeName(list.ElementType()) + " " + std::to_string(list.Size()) +
                   "\n";
            for (size_t i = 0; i < list.Size(); ++i)
                Describe(list[i], path + "[" + std::to_string(i) + "]", out);
            return;
        }
        case TagType::Compound: {
            const Compound& compound = tag.As<Compound>();
            out += " " + std::to_string(compound.Size()) + "\n";
            for (const CompoundEntry& entry : compound)
                Describe(entry.value, path + "/" + Escape(entry.name), out);
            return;
        }
        case TagType::End:
            break;
    }
    out += "\n";
}

}  // namespace

Document EveryTypeDocument() {
    Document document;
    document.rootName = "Root name";
    Compound& root = document.root;
    root.Set("byteMin", Byte{-128});
    root.Set("shortMax", Short{32767});
    root.Set("intMin", std::numeric_limits<Int>::min());
    root.Set("longMax", std::numeric_limits<Long>::max());
    root.Set("longNegative", Long{-1234567890123456789});
    root.Set("floatThird", Float{1.0f / 3.0f});
    // Compares equal to 0.0, so only its bits show whether the sign was kept.
    root.Set("floatNegativeZero", Float{-0.0f});
    root.Set("doubleTiny", Double{-2.5e-300});
    root.Set("bytes", ByteArray{1, -1, 127, -128});
    root.Set("name", "Grästorv 日本 é €");
    root.Set("emptyString", "");
    root.Set("escapes", "quote \" backslash \\ tab \t");
    root.Set("entities", List());
    List blocks(TagType::Compound);
    blocks.Add(Block({0, 1, 2}, 7));
    blocks.Add(Block({15, 0, 15}, 20));
    root.Set("blocks", std::move(blocks));
    // The inner lists have different element types, shorts, strings and an empty one of doubles,
    // as each list states its own.
    List nested(TagType::List);
    List shorts(TagType::Short);
    shorts.Add(Short{1});
    shorts.Add(Short{-2});
    nested.Add(std::move(shorts));
    nested.Add(List(TagType::String, {Tag("a"), Tag("b")}));
    nested.Add(List(TagType::Double));
    root.Set("nested", std::move(nested));
    root.Set("ints", IntArray{std::numeric_limits<int32_t>::max(), -1, 0});
    root.Set("longs", LongArray{std::numeric_limits<int64_t>::min(), 1});
    root.Set("emptyInts", IntArray{});
    Compound inner;
    Compound deeper;
    deeper.Set("leaf", Byte{1});
    inner.Set("deeper", std::move(deeper));
    inner.Set("empty", Compound());
    // Comes after two nested compounds, one of them empty, so a reader that misjudges where they
    // end would misplace it.
    inner.Set("after", "x");
    root.Set("inner", std::move(inner));
    return document;
}

std::string CanonicalText(const Document& document) {
    std::string out = "root " + Escape(document.rootName) + "\n";
    // Paths start at a dot, so the second coordinate of the first block reads
    // ./"blocks"[0]/"pos"[1] int 1.
    Describe(Tag(document.root), ".", out);
    return out;
}

}  // namespace formats::test
