// Lint for the TypeScript side: type-aware basics, the React hooks rules, and
// the layer rule that keeps imports running one way only:
//   bridge <- store <- ui/common <- ui/editor <- ui/settings <- ui/main
// Style is left to the code's authors; only rules that catch faults are on.
import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import reactHooks from 'eslint-plugin-react-hooks';
import importX from 'eslint-plugin-import-x';
import { createTypeScriptImportResolver } from 'eslint-import-resolver-typescript';

// Each layer and the layers above it, which it must never import.
const layers = ['bridge', 'store', 'ui/common', 'ui/editor', 'ui/settings', 'ui/main'];
const upwardZones = layers.slice(0, -1).map((layer, i) => ({
  target: `./${layer}`,
  from: layers.slice(i + 1).map((above) => `./${above}`),
  message: `${layer} sits below ${layers.slice(i + 1).join(', ')}: pass what it needs down (props, callbacks, events).`,
}));

export default tseslint.config(
  { ignores: ['dist/**', 'build*/**', 'node_modules/**', 'bench/**/*.mjs'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx,mjs,js}'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: {
        window: 'readonly',
        document: 'readonly',
        console: 'readonly',
        process: 'readonly',
        URL: 'readonly',
        setTimeout: 'readonly',
        clearTimeout: 'readonly',
      },
    },
    plugins: { 'react-hooks': reactHooks, 'import-x': importX },
    settings: {
      'import-x/resolver-next': [createTypeScriptImportResolver({ project: './tsconfig.json' })],
    },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      'import-x/no-restricted-paths': ['error', { zones: upwardZones }],
      // Type names and the checks tsc already makes.
      'no-undef': 'off',
      'no-redeclare': 'off',
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none', ignoreRestSiblings: true },
      ],
      // Rules that would only restyle working code.
      '@typescript-eslint/no-explicit-any': 'off',
      '@typescript-eslint/no-non-null-assertion': 'off',
      '@typescript-eslint/no-empty-function': 'off',
      '@typescript-eslint/no-unused-expressions': 'off',
      'no-empty': ['error', { allowEmptyCatch: true }],
      'no-control-regex': 'off',
      'prefer-const': 'off',
      'no-useless-assignment': 'off',
    },
  },
  {
    // Program code never reaches for the test runner or a test fixture.
    files: ['bridge/**', 'store/**', 'ui/**'],
    ignores: ['**/*.test.{ts,tsx}', '**/*.fixture.ts', 'store/testing/**'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          paths: [{ name: 'vitest', message: 'Test-only: keep it in *.test.ts or *.fixture.ts files.' }],
          patterns: [{ group: ['**/*.fixture', '**/testing/*', '**/e2e/**'], message: 'Test-only code.' }],
        },
      ],
    },
  },
);
