import { fileURLToPath } from "node:url";
import autoprefixer from "autoprefixer";
import tailwindcss from "tailwindcss";
import { defineConfig, type Plugin } from "vite";

import { FontStackCollection, fontStackManifestWriter } from "./styles/font-stack-properties";

// `npm run dev` serves the page at the address the host's settings hold for
// a development server, with a stand-in for the host's bridge loaded before
// the page's own script. A build never applies this plugin, so the stand-in
// is never embedded.
const developmentServer = { host: "localhost", port: 1420 };
const devBridge: Plugin = {
  name: "vantaroks-dev-bridge",
  apply: "serve",
  transformIndexHtml: () => [
    { tag: "script", attrs: { type: "module", src: "/dev/install-dev-bridge.ts" }, injectTo: "head-prepend" },
  ],
};

// The page is written against React's interfaces and runs on Preact's
// compatibility layer, a runtime a fifth of React's size.
const reactOnPreact = [
  { find: /^react$/, replacement: "preact/compat" },
  { find: /^react-dom$/, replacement: "preact/compat" },
  { find: /^react-dom\/client$/, replacement: "preact/compat/client" },
  { find: /^react-dom\/test-utils$/, replacement: "preact/test-utils" },
  { find: /^react\/jsx-runtime$/, replacement: "preact/jsx-runtime" },
  { find: /^react\/jsx-dev-runtime$/, replacement: "preact/jsx-runtime" },
];

const fontStacks = new FontStackCollection();

// The build output is embedded into the host executable, which serves it under
// its private origin. File names carry an eight-digit hexadecimal content
// hash, and every asset is its own file (never inlined), so the document, the
// script and the host's table always name the same files.
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  publicDir: false,
  esbuild: { jsx: "automatic" },
  resolve: { alias: reactOnPreact },
  plugins: [devBridge, fontStackManifestWriter(fontStacks)],
  server: { ...developmentServer, strictPort: true },
  css: {
    postcss: {
      plugins: [
        tailwindcss({ config: fileURLToPath(new URL("./tailwind.config.ts", import.meta.url)) }),
        // The Linux shell renders with WebKit, which still wants -webkit-
        // backdrop-filter; Chromium (WebView2) takes the standard forms.
        autoprefixer({ overrideBrowserslist: ["defaults", "safari >= 15"] }),
        // Last, so that it sees every font stack the others wrote.
        fontStacks.postcssPlugin(),
      ],
    },
  },
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: false,
    reportCompressedSize: false,
    rollupOptions: {
      // The widget primitives mark their modules "use client" for server
      // rendering frameworks; a page bundle has no use for it.
      onwarn(warning, warn) {
        if (warning.code !== "MODULE_LEVEL_DIRECTIVE") warn(warning);
      },
      output: {
        hashCharacters: "hex",
        entryFileNames: "assets/[name]-[hash:8].js",
        chunkFileNames: "assets/[name]-[hash:8].js",
        assetFileNames: "assets/[name]-[hash:8][extname]",
      },
    },
  },
});
