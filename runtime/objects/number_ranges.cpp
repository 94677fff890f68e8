#include "runtime/objects/number_ranges.h"

#include <iomanip>
#include <sstream>

namespace rt::fields {

std::string Range::text() const
{
    std::ostringstream out;
    // Seven digits, as a float holds them: 1000000 and 0.001 rather than 1e+06 and 0.001000000047.
    out << std::setprecision(7) << "from " << min << " to " << max;
    return out.str();
}

}  // namespace rt::fields
