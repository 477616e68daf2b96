#include "analysis/findings.h"

#include <limits>

namespace zaverin::analysis {

double Finding::operator[](Quantity quantity) const {
    for (const NamedNumber& n : numbers) {
        if (n.quantity == quantity) return n.value;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace zaverin::analysis
