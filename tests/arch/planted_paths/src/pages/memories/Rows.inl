// Inline definitions, included by their header.
