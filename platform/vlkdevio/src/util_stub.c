/* Takes no arguments, does nothing and always returns 0. */
int vlk_placeholder_util(void) { return 0; }
