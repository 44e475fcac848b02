#pragma once
// The sample photo of an imaginary person that the designer can put into photo boxes while a
// card is designed: a head-and-shoulders silhouette on a light studio ground, portrait format.

#include <QImage>

namespace vestrel {

// 240 x 320 pixels, 32-bit opaque; the same picture on every call.
QImage Foto_Ficticia();

}  // namespace vestrel
