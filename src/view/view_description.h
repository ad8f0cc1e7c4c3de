#pragma once
// What the graph surface shows, in words for a screen reader: the graphs drawn and the
// visible region ("a(x) = x^2. x von −6 bis 6, y von −5,8 bis 5,8").
#include <string>

#include "document/project_document.h"
#include "view/view_geometry.h"

namespace zw {

std::string DescribeView(const ProjectDocument& doc, SurfaceSize surface);

// A number of the region as it is spoken: German decimal comma, a real minus sign, the
// digits a span of this width needs (a hundredth of it), no trailing zeros.
std::string SpokenNumber(Real value, Real span);

}  // namespace zw
