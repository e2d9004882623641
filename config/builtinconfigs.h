#pragma once

// The configurations built into the editor, produced from readable tables so
// that every byte of them can be traced to its source.

#include <QByteArray>

namespace BuiltinConfigs {
// 2572-byte version-5 images carried as the resources ":/default.talox" and
// ":/empty.talox" (generated from these functions at build time).
QByteArray defaultImage();
QByteArray emptyImage();
// 2540-byte version-0 image used when the default resource cannot be opened.
QByteArray fallbackImage();
} // namespace BuiltinConfigs
