#pragma once

namespace Framework {

// Where the resource manager reads assets from.
enum class ResourceMode {
    Editor,  // loose files under the asset root
    Package, // one pack file made from the asset folder at build time
};

} // namespace Framework
