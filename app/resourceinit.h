#pragma once

// Registers the resources compiled into the editor library (pictures, the
// built-in configurations and the translations). Needed because the library is static.
void initEditorResources();
