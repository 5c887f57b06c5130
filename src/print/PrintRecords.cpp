#include "print/PrintRecords.h"

#include <nlohmann/json.hpp>

namespace print {

namespace {

using Json = nlohmann::json;

// No answer of the service nests deeper than a few levels; deeper bodies are refused while parsing.
constexpr int kMaxDepth = 32;

struct TooDeep {};

Json ParseObject(std::string_view body, const char* record) {
    Json document;
    try {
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
    if (!document.is_object())
        throw PrintRecordError(std::string("The print service's ") + record + " answer is not a JSON object");
    return document;
}

// Reads the fields of one record; `where` names it in messages ("results[0].price").
class Fields {
  public:
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    void Read(const char* key, std::string& field) const {
        if (const Json* value = Find(key, Json::value_t::string, "a string"))
            field = value->get<std::string>();
    }
    void Read(const char* key, bool& field) const {
        if (const Json* value = Find(key, Json::value_t::boolean, "true or false"))
            field = value->get<bool>();
    }
    void Read(const char* key, double& field) const {
        const Json* value = Present(key);
        if (!value) return;
        if (!value->is_number()) Wrong(key, "a number");
        field = value->get<double>();
    }
    void Read(const char* key, int& field) const {
        const Json* value = Present(key);
        if (!value) return;
        if (!value->is_number_integer()) Wrong(key, "a whole number");
        const auto whole = value->get<int64_t>();
        if (whole < INT32_MIN || whole > INT32_MAX) Wrong(key, "a 32-bit whole number");
        field = static_cast<int>(whole);
    }
    template <class Record, class ReadOne>
    void ReadObject(const char* key, Record& field, ReadOne read) const {
        if (const Json* value = Find(key, Json::value_t::object, "an object"))
            read(Fields(*value, Path(key)), field);
    }
    template <class Record, class ReadOne>
    void ReadList(const char* key, std::vector<Record>& field, ReadOne read) const {
        const Json* value = Find(key, Json::value_t::array, "a list");
        if (!value) return;
        field.clear();
        for (size_t i = 0; i < value->size(); ++i) {
            const std::string at = Path(key) + "[" + std::to_string(i) + "]";
            if (!(*value)[i].is_object()) throw PrintRecordError("\"" + at + "\" is not an object");
            read(Fields((*value)[i], at), field.emplace_back());
        }
    }

  private:
    const Json* Present(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    const Json* Find(const char* key, Json::value_t type, const char* what) const {
        const Json* value = Present(key);
        if (value && value->type() != type) Wrong(key, what);
        return value;
    }
    std::string Path(const char* key) const { return where_.empty() ? key : where_ + "." + key; }
    [[noreturn]] void Wrong(const char* key, const char* what) const {
        throw PrintRecordError("The print service's \"" + Path(key) + "\" is not " + what);
    }

    const Json& object_;
    std::string where_;
};

void ReadPrice(const Fields& f, Price& p) {
    f.Read("excl_tax", p.excl_tax);
    f.Read("currency", p.currency);
    f.Read("tax", p.tax);
    f.Read("is_tax_known", p.is_tax_known);
    f.Read("incl_tax", p.incl_tax);
}

void ReadShippingMethod(const Fields& f, ShippingMethod& m) {
    f.Read("delivery_min_days", m.delivery_min_days);
    f.Read("delivery_max_days", m.delivery_max_days);
    f.ReadObject("price", m.price, ReadPrice);
    f.Read("name", m.name);
    f.Read("delivery_days_range", m.delivery_days_range);
}

void ReadResult(const Fields& f, Result& r) {
    f.Read("printable_scale", r.printable_scale);
    f.ReadObject("price", r.price, ReadPrice);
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

void ReadParameter(const Fields& f, Parameter& p) {
    f.Read("max_scale", p.max_scale);
    f.Read("volume", p.volume);
    f.Read("d", p.d);
    f.Read("w", p.w);
    f.Read("area", p.area);
    f.Read("h", p.h);
    f.Read("faces", p.faces);
    f.Read("shells", p.shells);
    f.Read("holes", p.holes);
}

}  // namespace

Farrowby ReadFarrowby(std::string_view body) {
    const Json document = ParseObject(body, "upload");
    const Fields f(document, "");
    Farrowby upload;
    f.Read("uuid", upload.uuid);
    f.Read("success", upload.success);
    f.Read("url", upload.url);
    return upload;
}

UploadInfo ReadUploadInfo(std::string_view body) {
    const Json document = ParseObject(body, "status");
    const Fields f(document, "");
    UploadInfo info;
    f.Read("status", info.status);
    f.Read("scale", info.scale);
    f.Read("unit", info.unit);
    f.Read("name", info.name);
    f.Read("uuid", info.uuid);
    f.Read("is_multicolor", info.is_multicolor);
    f.Read("share_url", info.share_url);
    f.Read("thumbnail_url", info.thumbnail_url);
    f.ReadObject("parameter", info.parameter, ReadParameter);
    return info;
}

Results ReadResults(std::string_view body) {
    const Json document = ParseObject(body, "price");
    Results results;
    Fields(document, "").ReadList("results", results.results, ReadResult);
    return results;
}

}  // namespace print
