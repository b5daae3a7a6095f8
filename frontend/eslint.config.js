import js from "@eslint/js";
import jsxA11y from "eslint-plugin-jsx-a11y";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

// Type-aware rules over every TypeScript file of the page, its tests and its
// tool configuration; a warning fails `npm run lint` like an error does.
export default tseslint.config(
  { ignores: ["node_modules/", "test-results/", "../dist/"] },
  js.configs.recommended,
  tseslint.configs.recommendedTypeChecked,
  reactHooks.configs.flat.recommended,
  jsxA11y.flatConfigs.recommended,
  {
    languageOptions: {
      globals: { ...globals.browser, ...globals.node },
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      // The bridge's rejections are strings by contract (docs/bridge.md), and its doubles keep to that.
      "@typescript-eslint/prefer-promise-reject-errors": "off",
      // Leaving out one property by destructuring it beside a rest element is how props are dropped.
      "@typescript-eslint/no-unused-vars": ["error", { ignoreRestSiblings: true }],
    },
  },
  {
    files: ["**/*.test.ts", "**/*.test.tsx"],
    rules: {
      // act() flushes a settled reply only when its callback is async, even with nothing to await in it.
      "@typescript-eslint/require-await": "off",
    },
  },
  {
    files: ["styles/look-plugin.ts"],
    rules: {
      // Tailwind hands a plugin free functions, though its types declare them as methods.
      "@typescript-eslint/unbound-method": "off",
    },
  },
  {
    // This file itself is plain JavaScript outside the TypeScript project.
    files: ["**/*.js"],
    extends: [tseslint.configs.disableTypeChecked],
  },
);
