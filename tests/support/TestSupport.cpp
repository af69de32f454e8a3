// Shared test helpers live in this folder; see the headers beside this file.
