// The project's JavaScript rules: ESLint's recommended set, plus strictness on what the browser
// tests and the page do most (unused names, loose equality, shadowed names). Run from the project
// root by tools/check_javascript.sh.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

const rules = {
  ...js.configs.recommended.rules,
  'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
  'no-shadow': 'error',
  'no-var': 'error',
  'prefer-const': 'error',
  eqeqeq: ['error', 'always'],
  strict: ['error', 'global'],
};

module.exports = [
  { ignores: ['**/node_modules/**', 'build*/**'] },
  // The page's own scripts run in the browser.
  {
    files: ['web/loader.js'],
    languageOptions: { sourceType: 'script', ecmaVersion: 2022, globals: globals.browser },
    rules,
  },
  {
    files: ['web/sw.js'],
    languageOptions: { sourceType: 'script', ecmaVersion: 2022, globals: globals.serviceworker },
    rules,
  },
  // emscripten's --pre-js scripts: pasted into drift.js, next to its runtime (Module, FS, IDBFS, AL,
  // ENV), so they keep to the older JavaScript emscripten 3.1 passes through as it is.
  {
    files: ['src/**/*_browser.js'],
    languageOptions: {
      sourceType: 'script',
      ecmaVersion: 2017,
      globals: {
        ...globals.browser, Module: 'writable', FS: 'readonly', IDBFS: 'readonly', AL: 'readonly', ENV: 'readonly',
        addRunDependency: 'readonly', removeRunDependency: 'readonly',
      },
    },
    rules: { ...rules, 'no-var': 'off', 'prefer-const': 'off', strict: 'off' },
  },
  // The browser tests, the benchmarks and the build's scripts run in node; what they hand the page
  // to run (page.evaluate, addInitScript) sees the browser's names too, and the game's runtime.
  {
    files: ['tests/web/**/*.js', 'bench/web/**/*.js', 'tools/**/*.js'],
    languageOptions: {
      sourceType: 'commonjs',
      ecmaVersion: 2022,
      globals: { ...globals.node, ...globals.browser, Module: 'readonly', wasmMemory: 'readonly' },
    },
    rules,
  },
];
