# Installation rules: filled in with the package export.
