/*
 * Identical texts match without parsing; otherwise json-c parses both and compares the trees, so
 * {"a":1,"b":2} equals {"b":2,"a":1}. A differing text that yields no object gives false.
 */
#include "support/JsonTree.h"

#include <json-c/json.h>

#include <memory>

bool SameJsonTree(const std::string& a, const std::string& b) {
    if (a == b) return true; // also "null", which json-c parses to no object
    const auto release = [](json_object* o) { json_object_put(o); };
    const std::unique_ptr<json_object, decltype(release)> x(json_tokener_parse(a.c_str()), release);
    const std::unique_ptr<json_object, decltype(release)> y(json_tokener_parse(b.c_str()), release);
    return x && y && json_object_equal(x.get(), y.get());
}
