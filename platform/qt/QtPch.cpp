// Compiles the backend's precompiled Qt header even when no other backend source exists.
