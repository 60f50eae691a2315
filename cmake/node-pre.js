// Node's own fetch cannot read the program's .wasm from a file path, which
// emscripten's loader tries first where fetch exists (node 18 and later):
// without it the loader reads the file, as it does on older node.
if (typeof process === 'object' && process.versions && process.versions.node) {
  globalThis.fetch = undefined;
}
