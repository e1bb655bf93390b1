// Anchor for the artwork resource library.
