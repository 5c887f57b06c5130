#pragma once
// The print service's answers, filled by field name from their JSON bodies. Keys that are not listed are
// ignored, and a listed key that is absent (or null) keeps the field's default. The app reads only a few
// fields (the upload's "uuid"; the status, thumbnail address and "w", "d", "h" of the analysis; the first
// result's price with tax and currency): one of those with a value of another type makes the whole
// answer unusable (PrintRecordError), so no half-understood answer reaches the screen, while any other
// field of another type keeps its default and the answer stands. Whole-number fields take the forms a
// JSON service writes a whole number in (12, 12.0, 1.2e1); a fraction is no whole number. Dates and
// datasheets are not read.
#include <string>
#include <string_view>
#include <vector>

#include "formats/Errors.h"

namespace print {

class PrintRecordError : public formats::FormatError {
  public:
    using formats::FormatError::FormatError;
};

// The upload's answer.
struct Farrowby {
    std::string uuid;
    std::string success;
    std::string url;
};

struct Parameter {
    double max_scale = 0, volume = 0, d = 0, w = 0, area = 0, h = 0;
    int faces = 0, shells = 0, holes = 0;
};

// The status answer.
struct UploadInfo {
    std::string status;  // empty before the first answer
    double scale = 0;
    std::string unit;
    std::string name;
    std::string uuid;
    bool is_multicolor = false;
    std::string share_url;
    std::string thumbnail_url;
    Parameter parameter;
};

struct Price {
    std::string excl_tax;
    std::string currency;
    std::string tax;
    bool is_tax_known = false;
    std::string incl_tax;
};

struct Support {
    bool enabled = false;
};

struct ShippingMethod {
    int delivery_min_days = 0, delivery_max_days = 0;
    Price price;
    std::string name;
    std::string delivery_days_range;
};

struct Result {
    double printable_scale = 0;
    Price price;
    Support support;
    std::string basket_url;
    std::string slug;
    int delivery_min_days = 0, delivery_max_days = 0;
    bool manual_pricing_required = false;
    std::string supplier;
    double suspicious_scale = 0;
    std::string delivery_days_range;
    std::vector<ShippingMethod> shipping_methods;
    std::string printability;
};

// The price answer.
struct Results {
    std::vector<Result> results;
};

// The model's size as the service measured it, in millimetres.
struct ModelDimesions {
    double width = 0, depth = 0, height = 0;
};

// Each throws PrintRecordError for a body that is not a JSON object (or nests deeper than any answer
// does) and for a field the app reads that has the wrong type; the message names the field.
Farrowby ReadFarrowby(std::string_view body);
UploadInfo ReadUploadInfo(std::string_view body);
Results ReadResults(std::string_view body);

}  // namespace print
