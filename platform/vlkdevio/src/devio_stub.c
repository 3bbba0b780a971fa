/* Returns 0 on every call; it takes no arguments and touches no state. */
int vlk_placeholder_devio(void) { return 0; }
