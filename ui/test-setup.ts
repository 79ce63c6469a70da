// Unit tests see the page's dictionaries, as main.ts installs them.
import './messages';
