#pragma once
// The file formats of the image export.
namespace zw {

enum class PictureFormat { Png, Bmp, Jpeg, Svg, Pdf };

}  // namespace zw
