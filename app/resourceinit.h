#pragma once

// Registers the resources compiled into the editor library (pictures and the
// built-in configurations). Needed because the library is static.
void initEditorResources();
