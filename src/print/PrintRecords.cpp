/*
 * Turns the print service's JSON bodies into records. Each public reader parses its body with
 * ParseObject, wraps the result in a Fields and names the keys to copy; nested objects and lists
 * go to per-record functions, which get a Fields of their own with a longer path. A value of the
 * wrong type throws only when the field is marked kRead and every enclosing record is read as
 * well. Fields refers to the parsed document without owning it, so the document has to outlive it.
 */
#include "print/PrintRecords.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace print {

namespace {

using Json = nlohmann::json;

// No answer of the service nests deeper than a few levels; deeper bodies are refused while parsing.
constexpr int kMaxDepth = 32;

// Not derived from Json::exception, so it passes the first handler in ParseObject and gets its own
// message.
struct TooDeep {};

Json ParseObject(std::string_view body, const char* record) {
    Json document;
    try {
        // The callback sees the depth while parsing is under way, so a deep body is dropped before
        // the rest of it is built. Returning true keeps the value; false would discard it.
        document = Json::parse(body, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const Json::exception&) {
        // Not JSON, or a number JSON allows but no double holds (1e999).
        throw PrintRecordError(std::string("The print service's ") + record + " answer is not JSON");
    } catch (const TooDeep&) {
        throw PrintRecordError(std::string("The print service's ") + record + " answer nests too deeply");
    }
    // Valid JSON such as [] also gets this far. Looking up keys in it would find nothing, and the
    // answer would pass with every field at its default.
    if (!document.is_object())
        throw PrintRecordError(std::string("The print service's ") + record + " answer is not a JSON object");
    return document;
}

// Whether the app reads a field: a wrong type there refuses the answer, elsewhere it keeps the default.
enum class Use { Read, Unread };
constexpr Use kRead = Use::Read;

// Reads the fields of one record; `where` names it in messages ("results[0].price"). A record the app
// does not read from (`read` false: a later result, a shipping method's price) has no shown fields.
class Fields {
  public:
    Fields(const Json& object, std::string where, bool read = true)
        : object_(object), where_(std::move(where)), read_(read) {}

    void Read(const char* key, std::string& field, Use use = Use::Unread) const {
        if (const Json* value = Find(key, Json::value_t::string, "a string", use))
            field = value->get<std::string>();
    }
    void Read(const char* key, bool& field, Use use = Use::Unread) const {
        if (const Json* value = Find(key, Json::value_t::boolean, "true or false", use))
            field = value->get<bool>();
    }
    void Read(const char* key, double& field, Use use = Use::Unread) const {
        // Uses Present rather than Find, because Find compares one exact type and JSON integers
        // and floats are separate types: both 12 and 12.5 are good here.
        const Json* value = Present(key);
        if (!value) return;
        if (value->is_number())
            field = value->get<double>();
        else
            Wrong(key, "a number", use);
    }
    void Read(const char* key, int& field, Use use = Use::Unread) const {
        const Json* value = Present(key);
        if (!value) return;
        if (const std::optional<int> whole = WholeNumber(*value))
            field = *whole;
        else
            Wrong(key, "a 32-bit whole number", use);
    }
    // The nested record counts as read only if this one does and `use` says so. A shipping
    // method's price is the case in point: ReadPrice marks "currency" as read, but a wrong type
    // there is passed over because the flag handed down is false.
    template <class Record, class ReadOne>
    void ReadObject(const char* key, Record& field, ReadOne read, Use use = Use::Unread) const {
        if (const Json* value = Find(key, Json::value_t::object, "an object", use))
            read(Fields(*value, Path(key), ReadByApp(use)), field);
    }
    // A list whose first item the app reads when `use` says so; the others are never read.
    template <class Record, class ReadOne>
    void ReadList(const char* key, std::vector<Record>& field, ReadOne read, Use use = Use::Unread) const {
        const Json* value = Find(key, Json::value_t::array, "a list", use);
        if (!value) return;
        // Cleared only once the value is known to be a list, so a wrong type leaves the field as
        // it was.
        field.clear();
        for (size_t i = 0; i < value->size(); ++i) {
            const std::string at = Path(key) + "[" + std::to_string(i) + "]";
            const Use item = i == 0 ? use : Use::Unread;
            // Added before the item's type is checked, so that records keep the positions of the
            // JSON items: an object followed by 7 gives two records, the second with its defaults.
            Record& record = field.emplace_back();
            if ((*value)[i].is_object())
                read(Fields((*value)[i], at, ReadByApp(item)), record);
            else if (ReadByApp(item))
                throw PrintRecordError("The print service's \"" + at + "\" is not an object");
        }
    }

  private:
    // 12, 12.0 and 1.2e1 are the same whole number; 12.5 and 2^31 are none of ours.
    static std::optional<int> WholeNumber(const Json& value) {
        if (value.is_number_integer()) {
            // is_number_integer is true for unsigned values too. They are compared as uint64_t
            // because 18446744073709551615 read as int64_t would turn into -1 and pass the range
            // check.
            if (value.is_number_unsigned()) {
                const auto whole = value.get<uint64_t>();
                if (whole <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int>(whole);
                return std::nullopt;
            }
            const auto whole = value.get<int64_t>();
            if (whole >= INT32_MIN && whole <= INT32_MAX) return static_cast<int>(whole);
            return std::nullopt;
        }
        if (!value.is_number_float()) return std::nullopt;
        const double number = value.get<double>();
        // The range is tested before the cast, since casting a double that int cannot hold is
        // undefined; the negated form also turns away NaN. 1.2e1 equals its truncation and gives
        // 12, while 12.5 truncates to 12 and is refused.
        if (!(number >= INT32_MIN && number <= INT32_MAX) || std::trunc(number) != number)
            return std::nullopt;
        return static_cast<int>(number);
    }
    bool ReadByApp(Use use) const { return read_ && use == Use::Read; }
    // Null is treated like a missing key, so neither reaches a type check, even for a field the
    // app reads.
    const Json* Present(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    // The value when it has the type; nullptr when it is absent or (unread) of another type.
    const Json* Find(const char* key, Json::value_t type, const char* what, Use use) const {
        const Json* value = Present(key);
        if (!value || value->type() == type) return value;
        // Throws for a field the app reads; the nullptr below is reached only for the others.
        Wrong(key, what, use);
        return nullptr;
    }
    // The top-level record has an empty name, so its keys stand alone: "uuid", but
    // "results[0].price" further down.
    std::string Path(const char* key) const { return where_.empty() ? key : where_ + "." + key; }
    void Wrong(const char* key, const char* what, Use use) const {
        if (ReadByApp(use))
            throw PrintRecordError("The print service's \"" + Path(key) + "\" is not " + what);
    }

    // A reference, so a Fields must not outlive the JSON it was made from.
    const Json& object_;
    std::string where_;
    bool read_;
};

// Serves both a result's price and a shipping method's; the kRead marks take effect only where the
// caller's record is itself read.
void ReadPrice(const Fields& f, Price& p) {
    f.Read("excl_tax", p.excl_tax);
    f.Read("currency", p.currency, kRead);
    f.Read("tax", p.tax);
    f.Read("is_tax_known", p.is_tax_known);
    f.Read("incl_tax", p.incl_tax, kRead);
}

void ReadShippingMethod(const Fields& f, ShippingMethod& m) {
    f.Read("delivery_min_days", m.delivery_min_days);
    f.Read("delivery_max_days", m.delivery_max_days);
    f.ReadObject("price", m.price, ReadPrice);
    f.Read("name", m.name);
    f.Read("delivery_days_range", m.delivery_days_range);
}

// Only the price is marked as read. The shipping methods are not, so even the first of them cannot
// refuse the answer.
void ReadResult(const Fields& f, Result& r) {
    f.Read("printable_scale", r.printable_scale);
    f.ReadObject("price", r.price, ReadPrice, kRead);
    f.ReadObject("support", r.support,
                 [](const Fields& s, Support& support) { s.Read("enabled", support.enabled); });
    f.Read("basket_url", r.basket_url);
    f.Read("slug", r.slug);
    f.Read("delivery_min_days", r.delivery_min_days);
    f.Read("delivery_max_days", r.delivery_max_days);
    f.Read("manual_pricing_required", r.manual_pricing_required);
    f.Read("supplier", r.supplier);
    f.Read("suspicious_scale", r.suspicious_scale);
    f.Read("delivery_days_range", r.delivery_days_range);
    f.ReadList("shipping_methods", r.shipping_methods, ReadShippingMethod);
    f.Read("printability", r.printability);
}

// Only the three dimensions can refuse the answer; a wrong type in the others leaves 0.
void ReadParameter(const Fields& f, Parameter& p) {
    f.Read("max_scale", p.max_scale);
    f.Read("volume", p.volume);
    f.Read("d", p.d, kRead);
    f.Read("w", p.w, kRead);
    f.Read("area", p.area);
    f.Read("h", p.h, kRead);
    f.Read("faces", p.faces);
    f.Read("shells", p.shells);
    f.Read("holes", p.holes);
}

}  // namespace

Farrowby ReadFarrowby(std::string_view body) {
    // Kept in a named local because the Fields below refers to it.
    const Json document = ParseObject(body, "upload");
    const Fields f(document, "");
    Farrowby upload;
    f.Read("uuid", upload.uuid, kRead);
    f.Read("success", upload.success);
    f.Read("url", upload.url);
    return upload;
}

UploadInfo ReadUploadInfo(std::string_view body) {
    const Json document = ParseObject(body, "status");
    const Fields f(document, "");
    UploadInfo info;
    f.Read("status", info.status, kRead);
    f.Read("scale", info.scale);
    f.Read("unit", info.unit);
    f.Read("name", info.name);
    f.Read("uuid", info.uuid);
    f.Read("is_multicolor", info.is_multicolor);
    f.Read("share_url", info.share_url);
    // A missing or null address does not throw here; it stays empty, and ThumbnailRequest refuses
    // an empty path.
    f.Read("thumbnail_url", info.thumbnail_url, kRead);
    f.ReadObject("parameter", info.parameter, ReadParameter, kRead);
    return info;
}

Results ReadResults(std::string_view body) {
    const Json document = ParseObject(body, "price");
    Results results;
    // A missing or empty list gives no results and no error, so callers must check before taking
    // the first. A first result with the number 5 as its "incl_tax" throws, naming
    // "results[0].price.incl_tax".
    Fields(document, "").ReadList("results", results.results, ReadResult, kRead);
    return results;
}

}  // namespace print
