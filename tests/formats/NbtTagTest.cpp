// The tag model's typed access: the errors callers turn into "wrong tag type" or "missing tag" reports.
#include <gtest/gtest.h>

#include <functional>

#include "formats/Errors.h"
#include "formats/nbt/Tag.h"

namespace formats::nbt {
namespace {

// Runs `action`, which must throw FormatError, and returns the message.
template <class Action>
std::string FormatErrorOf(Action action) {
    // A plain return of the action falls through to the failure below; exceptions other than
    // FormatError are not caught here and end the test.
    try {
        action();
    } catch (const FormatError& error) {
        return error.what();
    }
    // Records the failure without stopping, and the empty string returned next also fails the
    // caller's message comparison.
    ADD_FAILURE() << "no FormatError thrown";
    return {};
}

// Shared fixture. The names "absent", "meshes" and "colors" must stay unset here, because the
// tests below use them as missing tags.
Compound CreationLike() {
    Compound root;
    root.Set("Version", "0.1.0");
    root.Set("palette", List(TagType::String, {Tag("Clear"), Tag("GrassBlock")}));
    root.Set("size", List(TagType::Int, {Tag(16), Tag(16), Tag(16)}));
    root.Set("blocks", List());  // an empty list as many writers store it: element type End
    return root;
}

TEST(NbtTag, TypedAccessReturnsValues) {
    Compound root = CreationLike();
    EXPECT_EQ(root.Get<String>("Version"), "0.1.0");
    const List& size = root.GetList("size", TagType::Int);
    ASSERT_EQ(size.Size(), 3u);
    EXPECT_EQ(size.Get<Int>(2), 16);
    EXPECT_EQ(root.GetList("palette", TagType::String).Get<String>(1), "GrassBlock");
    // The stored list has element type End yet is requested as Compound: an empty list passes,
    // while the filled Int list requested as Float throws in the next test.
    EXPECT_TRUE(root.GetList("blocks", TagType::Compound).Empty());
    // Absence gives a null pointer here. A tag that is present with another type still throws, as
    // the "optional of wrong type" case shows.
    EXPECT_EQ(root.GetOptional<Int>("absent"), nullptr);
    EXPECT_EQ(root.GetOptionalList("meshes", TagType::Compound), nullptr);
}

TEST(NbtTag, ErrorsNameTheTagAndTheTypes) {
    Compound root = CreationLike();
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // The lambdas hold root by reference and run only in the loop below, so root must outlive the
    // table.
    const Case cases[] = {
        {"missing tag", [&] { root.Get<List>("meshes"); }, "NBT: missing tag \"meshes\""},
        {"missing list", [&] { root.GetList("colors", TagType::Int); }, "NBT: missing tag \"colors\""},
        {"wrong type", [&] { root.Get<Int>("Version"); }, "NBT: tag \"Version\" is String, expected Int"},
        {"optional of wrong type", [&] { root.GetOptional<Compound>("size"); },
         "NBT: tag \"size\" is List, expected Compound"},
        {"list of wrong elements", [&] { root.GetList("size", TagType::Float); },
         "NBT: tag \"size\" is a list of Int, expected a list of Float"},
        {"list item of wrong type", [&] { root.GetList("size", TagType::Int).Get<Short>(0); },
         "NBT: list item 0 is Int, expected Short"},
        {"list item out of range", [&] { root.GetList("size", TagType::Int).Get<Int>(3); },
         "NBT: list item 3 is missing (the list has 3 items)"},
        {"tag as other type", [&] { Tag(Long{5}).As<Int>(); }, "NBT: expected Int, found Long"},
    };
    // Whole messages are compared, so any change of wording in the tag model has to be repeated in
    // the table; the label tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(FormatErrorOf(c.action), c.message) << c.what;
}

TEST(NbtTag, ListKeepsOneElementType) {
    // A default list starts as End and takes its type from the first item added.
    List list;
    EXPECT_EQ(list.ElementType(), TagType::End);
    list.Add(Float{1.5f});
    EXPECT_EQ(list.ElementType(), TagType::Float);
    EXPECT_EQ(FormatErrorOf([&] { list.Add(Double{1.5}); }), "NBT: a list of Float cannot hold Double");
    // The refused Double must not have been appended: one Float before, one Float after.
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_THROW(List(TagType::Int, {Tag(1), Tag("two")}), FormatError);
    // An End tag is no list item, neither in an untyped list nor in one declared as End.
    EXPECT_THROW(List().Add(Tag()), FormatError);
    EXPECT_THROW(List(TagType::End, {Tag()}), FormatError);
}

TEST(NbtTag, CompoundKeepsInsertionOrderAndReplacesInPlace) {
    Compound compound;
    compound.Set("z", 1);
    compound.Set("a", 2);
    compound.Set("m", 3);
    // The name already exists, so the value changes from Int to String while the entry stays
    // second: z, a, m.
    compound.Set("a", "replaced");
    std::vector<std::string> names;
    for (const CompoundEntry& entry : compound) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(compound.Get<String>("a"), "replaced");
    EXPECT_TRUE(compound.Remove("z"));
    // Removing an absent name is reported by the result and does not throw.
    EXPECT_FALSE(compound.Remove("z"));
    EXPECT_EQ(compound.Size(), 2u);
    EXPECT_EQ(compound.Entries().front().name, "a");
}

TEST(NbtTag, ValuesConvertOnlyFromExactTypes) {
    EXPECT_EQ(Tag(5).Type(), TagType::Int);
    EXPECT_EQ(Tag(int8_t{5}).Type(), TagType::Byte);
    EXPECT_EQ(Tag(int64_t{5}).Type(), TagType::Long);
    EXPECT_EQ(Tag(5.0f).Type(), TagType::Float);
    EXPECT_EQ(Tag(5.0).Type(), TagType::Double);
    EXPECT_EQ(Tag("text").Type(), TagType::String);
    EXPECT_EQ(Tag().Type(), TagType::End);
    // Checked while compiling. Both types would otherwise convert silently to some integer width,
    // and that width decides the stored tag type.
    static_assert(!std::is_constructible_v<Tag, unsigned>, "widths are chosen on purpose");
    static_assert(!std::is_constructible_v<Tag, bool>);
}

// Millions of block compounds are held at once; a tag must stay a small inline value.
TEST(NbtTag, TagIsSmall) {
    // An upper limit, not an exact size, so standard libraries with differing string and vector
    // layouts can pass.
    EXPECT_LE(sizeof(Tag), 48u);
}

}  // namespace
}  // namespace formats::nbt
