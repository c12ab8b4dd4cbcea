// Built in place of the Qt tests when Qt 6 is not found; it holds no tests.
